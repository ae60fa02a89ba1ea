#pragma once
// The program's widget style: the desktop's style, with the pictures of captions, tabs and buttons kept once
// drawn (under Qt's own desktop styles, which draw from the option alone).
// A window is repainted whole whenever it is resized, and shaping and drawing every caption and tab again each
// time was most of a resize; what a caption or tab looks like depends only on what the style is given for it,
// so that is the key of its picture. Pictures are drawn by the desktop's style itself.
class QStyle;

namespace vantrel::platform {
// The one instance, made on first use over the application's style of that moment.
QStyle *programStyle();
// The program's style over the desktop style given (which it takes); the caller owns it.
QStyle *newProgramStyle(QStyle *desktop);
// Makes it the application's style (once; later calls change nothing).
void installProgramStyle();
// A frame (QGroupBox in the program's style) with this property true has its caption on its top border line,
// as a Windows frame has: the border runs through the middle of the caption, in the colour of the palette's
// Mid role, and the caption stands on the window's colour 6 pixels in from the left.
inline constexpr const char *kCaptionOnBorderProperty = "vantrelCaptionOnBorder";
} // namespace vantrel::platform
