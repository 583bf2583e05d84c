/*
 * Stores the label's text, and asks for a redraw only when the text really changes.
 */
#include "ctextlabel.h"

namespace VSTGUI
{

CTextLabel::CTextLabel(const CRect& size, IControlListener* listener, int32_t tag)
    : CParamDisplay(size, listener, tag)
{
}

void CTextLabel::setText(const std::string& t)
{
    if (t != text)
    {
        text = t;
        invalid();
    }
}

} // namespace VSTGUI
