#pragma once

#include <exception>
#include <string>

#include "xmltv/SaxDocument.h"
#include "xmltv/XMLFileBlocks.h"

namespace orvex {

// What a streaming engine's callbacks keep while one parse runs: the document whose handlers they call, the text
// collected since the last markup, the element depth, and whether the parse was stopped early, by a handler's
// exception or because the document was refused. Each engine says how its parser is stopped and where it keeps the
// reason of a refusal.
struct SaxEngineState {
    AbstractSaxXMLDocument* m_owner = nullptr;
    TextCollector m_text;
    SaxAttributes m_attributes;
    int m_depth = 0;
    bool m_refused = false;
    std::exception_ptr m_handlerFailure;

    SaxEngineState() = default;
    SaxEngineState(const SaxEngineState&) = delete;
    SaxEngineState& operator=(const SaxEngineState&) = delete;
    virtual ~SaxEngineState() = default;

    // Reports the text collected so far, unless it is only white space, and starts the next run.
    void flushText()
    {
        if (m_text.empty())
            return;
        if (m_owner->m_onParseText && !m_text.onlyWhiteSpace())
            m_owner->m_onParseText(*m_owner, m_text.text());
        m_text.clear();
    }

    // Runs a handler call unless the parse was stopped; an exception stops the parser and is kept, to be raised
    // again out of parseXML. A parser may still report an event or two after it was told to stop (expat: the end of
    // an empty element); those reach no handler.
    template <class F> void guard(F&& call)
    {
        if (m_handlerFailure || m_refused)
            return;
        try {
            call();
        } catch (...) {
            m_handlerFailure = std::current_exception();
            stopParser();
        }
    }

    // Stops the parse on the document's own account; the first reason is the one reported.
    void refuse(const std::string& reason)
    {
        if (m_refused)
            return;
        m_refused = true;
        keepRefusal(reason);
        stopParser();
    }

    // Counts an element's start; past kMaxElementDepth the document is refused and false returned.
    bool enterElement()
    {
        if (++m_depth <= kMaxElementDepth)
            return true;
        refuse(elementDepthError());
        return false;
    }
    void leaveElement() { --m_depth; }

protected:
    virtual void stopParser() = 0;
    virtual void keepRefusal(const std::string& reason) = 0;
};

} // namespace orvex
