#pragma once
// Icons drawn on the windows' picture buttons, in place of words: a student reads a question mark
// for help, a printer for printing, arrows for going back and on, lines for the menu.
#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace pel::mkcourse {

// The kinds of icon, named after what the button does.
enum class Icon {
    Help,           // a question mark
    BackToWork,     // an arrow bending back
    DoAgain,        // a circling arrow
    FirstUnfinished, // a page with an empty line being written
    FirstScreen,    // a bar and an arrow pointing to it
    Print,          // a printer with a page
    NextSection,    // two arrows pointing on
    Menu,           // the lines of a list
    Minimise,       // a line at the foot
    Exit,           // a cross
    Calibrate,      // a sight: circle and cross hairs
    ChangePrinter,  // a printer with two arrows turning
};

// Draws the icon centred in the area, in that colour, with strokes in proportion to its size.
void paintIcon(QPainter& p, const QRectF& area, Icon icon, const QColor& colour);

} // namespace pel::mkcourse
