#ifndef CURVEPIXELS_H
#define CURVEPIXELS_H

class MdiGraphChild;
class QSize;

// How closely a window's curves, drawn reduced as the window draws them, match
// the same curves drawn through every sample: as Qwt draws them, in pieces of
// seven points each with the pen's caps, or as one polyline.
namespace CurvePixels {

enum class Reference { Qwt, OnePolyline };

// Pixels of the reduced curves that differ from the curves through every
// sample, and the pixels the latter light.
struct Count
{
    int differing = 0;
    int lit = 0;
};

// The curves of the window's last paint of the normal view (the balancer's
// cells in its upper plot, or the voltage), each drawn alone into an image of
// the window's size with a pen of penWidth pixels, against the reference.
Count differing(const MdiGraphChild &window, bool balancer, QSize size, int penWidth,
                Reference reference);

} // namespace CurvePixels

#endif // CURVEPIXELS_H
