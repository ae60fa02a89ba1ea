#pragma once
// The program's widget style: the desktop's style, with the pictures of captions and tabs kept once drawn.
// A window is repainted whole whenever it is resized, and shaping and drawing every caption and tab again each
// time was most of a resize; what a caption or tab looks like depends only on what the style is given for it,
// so that is the key of its picture. Pictures are drawn by the desktop's style itself.
class QStyle;

namespace vantrel::platform {
// The one instance, made on first use over the application's style of that moment.
QStyle *programStyle();
// Makes it the application's style (once; later calls change nothing).
void installProgramStyle();
// A frame (QGroupBox in the program's style) with this property true has its caption on its top border line,
// as a Windows frame has: the border runs through the middle of the caption, in the colour of the palette's
// Mid role, and the caption stands on the window's colour 6 pixels in from the left.
inline constexpr const char *kCaptionOnBorderProperty = "vantrelCaptionOnBorder";
} // namespace vantrel::platform
