#pragma once
// The turnable classes as the force-input control uses them: the shared ones, and an arrow whose caption
// stands on the ray from the centre through the tip.
#include "forcediagram/turnable/cturnablearrow.h"
#include "forcediagram/turnable/cturnablecontrol.h"
#include "forcediagram/turnable/picture.h"
#include "core/numbers.h"

namespace dynvane {

using vantrel::finiteOr0;
using vantrel::roundHalfEven;
using vantrel::turnable::CPosition;
using vantrel::turnable::CTurnableControl;
using vantrel::turnable::CTurnableLine;
using vantrel::turnable::OleColor;
using vantrel::turnable::PicLabel;
using vantrel::turnable::PicLine;
using vantrel::turnable::PicObject;
using vantrel::turnable::PicShape;
using vantrel::turnable::PicWidget;
using vantrel::turnable::PictureBox;
using vantrel::turnable::controlFont;
using vantrel::turnable::toQColor;

class CTurnableArrow : public vantrel::turnable::CTurnableArrow
{
public:
    CTurnableArrow() { SetRadialCaption(true); }
};

} // namespace dynvane
