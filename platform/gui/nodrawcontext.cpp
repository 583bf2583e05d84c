// Where no drawing backend is built yet (Windows until its Direct2D backend lands): views are
// created and driven as everywhere, but nothing is drawn.
#include "cdrawcontext.h"

namespace VSTGUI
{

std::unique_ptr<COffscreenContext> COffscreenContext::create(int32_t /*width*/, int32_t /*height*/)
{
    return nullptr;
}

} // namespace VSTGUI
