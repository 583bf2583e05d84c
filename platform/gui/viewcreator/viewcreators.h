// The creators of the kit's view classes. The factory lists them in one table.
#pragma once

#include "../iviewcreator.h"

namespace VSTGUI
{
namespace UIViewCreator
{

const IViewCreator& viewCreator();
const IViewCreator& viewContainerCreator();
const IViewCreator& controlCreator();
const IViewCreator& sliderCreator();
const IViewCreator& knobBaseCreator();
const IViewCreator& animKnobCreator();
const IViewCreator& movieButtonCreator();
const IViewCreator& paramDisplayCreator();
const IViewCreator& textLabelCreator();
const IViewCreator& textEditCreator();

} // namespace UIViewCreator
} // namespace VSTGUI
