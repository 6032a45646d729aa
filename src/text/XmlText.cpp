#include "text/XmlText.h"

namespace orvex::text {

namespace {

class TTextCollector final : public pugi::xml_tree_walker {
public:
    bool for_each(pugi::xml_node& node) override
    {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            Text += node.value();
        return true;
    }

    std::string Text;
};

} // namespace

std::string XmlInnerText(const pugi::xml_node& node)
{
    TTextCollector collector;
    // traverse takes a non-const node; it only reads.
    pugi::xml_node walked = node;
    walked.traverse(collector);
    return std::move(collector.Text);
}

} // namespace orvex::text
