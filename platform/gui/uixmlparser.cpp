/*
 * Builds a UINode tree from expat's callbacks in one pass. The start handler attaches a new node
 * to the innermost open element and the end handler closes it, with a Handler on the stack as
 * their shared state. A refusal inside a callback sets a flag and stops expat, and the caller then
 * gets null instead of a partial tree.
 */
#include "uixmlparser.h"

#include <expat.h>

#include <climits>
#include <vector>

namespace VSTGUI
{

namespace
{
// Counted in open elements, the root included: the 32nd level is accepted and the 33rd fails.
constexpr size_t kMaxDepth = 32;

struct Handler
{
    XML_Parser parser;
    std::unique_ptr<UINode> root;
    // Path from the root to the innermost open element, not owning. The pointers stay valid when a
    // children vector grows, because the nodes are held by unique_ptr and do not move.
    std::vector<UINode*> open;
    bool failed = false;

    void fail()
    {
        failed = true;
        XML_StopParser(parser, XML_FALSE);
    }

    static void XMLCALL startElement(void* data, const XML_Char* name, const XML_Char** attributes)
    {
        auto* self = static_cast<Handler*>(data);
        if (self->open.size() >= kMaxDepth || (self->open.empty() && self->root))
        {
            self->fail();
            return;
        }
        auto node = std::make_unique<UINode>();
        node->name = name;
        for (size_t i = 0; attributes[i] && attributes[i + 1]; i += 2)
        {
            node->attributes.setAttribute(attributes[i], attributes[i + 1]);
        }
        // Taken before the move below, which leaves node null.
        UINode* raw = node.get();
        if (self->open.empty())
        {
            self->root = std::move(node);
        }
        else
        {
            self->open.back()->children.push_back(std::move(node));
        }
        self->open.push_back(raw);
    }

    static void XMLCALL endElement(void* data, const XML_Char*)
    {
        auto* self = static_cast<Handler*>(data);
        // After a stop, expat may still report the end of an empty element whose start was refused
        // and never pushed, so the stack can be empty here.
        if (!self->open.empty())
        {
            self->open.pop_back();
        }
    }

    static void XMLCALL startDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*,
                                     int)
    {
        static_cast<Handler*>(data)->fail();
    }
};
} // namespace

std::unique_ptr<UINode> parseUIDescriptionXML(const void* data, size_t size)
{
    // XML_Parse() takes its length as an int, so a larger size would not survive the cast below.
    if (!data || size == 0 || size > static_cast<size_t>(INT_MAX))
    {
        return nullptr;
    }
    XML_Parser parser = XML_ParserCreate("UTF-8");
    if (!parser)
    {
        return nullptr;
    }
    Handler handler{parser, nullptr, {}};
    XML_SetUserData(parser, &handler);
    XML_SetElementHandler(parser, &Handler::startElement, &Handler::endElement);
    XML_SetStartDoctypeDeclHandler(parser, &Handler::startDoctype);
    // XML_TRUE marks this as the final piece, which makes expat report text that ends inside an
    // element as an error.
    const XML_Status status =
        XML_Parse(parser, static_cast<const char*>(data), static_cast<int>(size), XML_TRUE);
    XML_ParserFree(parser);
    if (status != XML_STATUS_OK || handler.failed || !handler.root || !handler.open.empty())
    {
        return nullptr;
    }
    return std::move(handler.root);
}

} // namespace VSTGUI
