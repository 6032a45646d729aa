#include "text/XmlText.h"

namespace orvex::text {

namespace {

class TextCollector final : public pugi::xml_tree_walker {
public:
    bool for_each(pugi::xml_node& node) override
    {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            text += node.value();
        return true;
    }

    std::string text;
};

} // namespace

std::string xmlInnerText(const pugi::xml_node& node)
{
    TextCollector collector;
    // traverse takes a non-const node; it only reads.
    pugi::xml_node walked = node;
    walked.traverse(collector);
    return std::move(collector.text);
}

} // namespace orvex::text
