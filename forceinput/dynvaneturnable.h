#pragma once
// The turnable classes as the force-input control uses them: the shared ones, and an arrow whose caption
// stands on the ray from the centre through the tip.
#include "forcediagram/turnable/cturnablearrow.h"
#include "forcediagram/turnable/cturnablecontrol.h"
#include "forcediagram/turnable/picture.h"
#include "forcediagram/turnable/vbtext.h"

namespace dynvane {

using vantrel::turnable::CPosition;
using vantrel::turnable::CTurnableControl;
using vantrel::turnable::CTurnableLine;
using vantrel::turnable::FormatValue;
using vantrel::turnable::LeadingNumber;
using vantrel::turnable::NumberText;
using vantrel::turnable::OleColor;
using vantrel::turnable::PicLabel;
using vantrel::turnable::PicLine;
using vantrel::turnable::PicObject;
using vantrel::turnable::PicShape;
using vantrel::turnable::PicWidget;
using vantrel::turnable::PictureBox;
using vantrel::turnable::RoundForDisplay;
using vantrel::turnable::RoundHalfEven;
using vantrel::turnable::RoundHalfUp;
using vantrel::turnable::RoundTo;
using vantrel::turnable::TrimmedNumberText;
using vantrel::turnable::controlFont;
using vantrel::turnable::finiteOr0;
using vantrel::turnable::toQColor;

class CTurnableArrow : public vantrel::turnable::CTurnableArrow
{
public:
    CTurnableArrow() { SetRadialCaption(true); }
};

} // namespace dynvane
