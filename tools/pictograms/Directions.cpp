// Direction arrows: one drawing turned to each of the eight directions.

#include "Motifs.h"
#include "Pictograms.h"
#include "Shapes.h"

#include <QTransform>

using namespace shapes;

namespace {

// The arrow pointing right in a 100 x 100 picture, turned by `angle` degrees counter-clockwise;
// turned aslant it is made shorter so that it stays inside the picture.
void arrow(QPainter& p, double angle)
{
    const bool aslant = static_cast<int>(angle) % 90 != 0;
    const double half = aslant ? 52 : 46;
    QTransform t;
    t.translate(50, 50);
    t.rotate(-angle);
    black(p, t.map(signArrow({-half, 0}, {half, 0}, 22, 62)));
}

} // namespace

void drawSipkaDoprava(QPainter& p) { arrow(p, 0); }
void drawSipkaDopravaNahoru(QPainter& p) { arrow(p, 45); }
void drawSipkaNahoru(QPainter& p) { arrow(p, 90); }
void drawSipkaDolevaNahoru(QPainter& p) { arrow(p, 135); }
void drawSipkaDoleva(QPainter& p) { arrow(p, 180); }
void drawSipkaDolevaDolu(QPainter& p) { arrow(p, 225); }
void drawSipkaDolu(QPainter& p) { arrow(p, 270); }
void drawSipkaDopravaDolu(QPainter& p) { arrow(p, 315); }
