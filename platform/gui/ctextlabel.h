// Shows a text of its own (set by the editor from its parameter, or from the description).
#pragma once

#include "cparamdisplay.h"

#include <string>

namespace VSTGUI
{

class CTextLabel : public CParamDisplay
{
public:
    CTextLabel(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1);

    // UTF-8.
    virtual void setText(const std::string& text);
    const std::string& getText() const { return text; }

    std::string getDisplayText() const override { return text; }

private:
    std::string text;
};

} // namespace VSTGUI
