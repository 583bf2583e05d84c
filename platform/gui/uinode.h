// One element of a UI description: its name, attributes and child elements.
#pragma once

#include "uiattributes.h"

#include <memory>
#include <string>
#include <vector>

namespace VSTGUI
{

struct UINode
{
    std::string name;
    UIAttributes attributes;
    std::vector<std::unique_ptr<UINode>> children;

    // The first child element of that name, or null.
    const UINode* getChild(const std::string& childName) const
    {
        for (const auto& child : children)
        {
            if (child->name == childName)
            {
                return child.get();
            }
        }
        return nullptr;
    }
};

} // namespace VSTGUI
