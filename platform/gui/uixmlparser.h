// Reads the XML of a UI description into a node tree (expat underneath).
#pragma once

#include "uinode.h"

#include <cstddef>
#include <memory>

namespace VSTGUI
{

// The whole document's root element, or null when the bytes are not one well-formed XML
// document: a syntax error, a mismatched tag, text cut short, anything after the root element,
// a document type declaration (a description has none, and refusing it keeps entity
// expansion out), or elements nested deeper than any description needs.
std::unique_ptr<UINode> parseUIDescriptionXML(const void* data, size_t size);

} // namespace VSTGUI
