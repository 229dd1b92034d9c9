// The geometry of a circular pedigree chart, apart from any box or device so that it can
// be reasoned about on its own: the square the chart takes in a box, the radius of each
// ring's outer edge from the shares, where each sector lies, which ancestor it names, and
// the mapping that bends a flat text rectangle onto a ring's sector.
//
// Angles run clockwise from 12 o'clock; the point at angle phi and radius rho from the
// centre (cx, cy) is (cx + rho sin phi, cy - rho cos phi), y growing downward. Sector 0 of
// every ring starts at 9 o'clock, so the father's half of each ring is the upper half.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/geometry.h"

class CPedigreeLayout;

namespace circular {

// The turn constants the chart is drawn with.
constexpr double kFullTurn = 6.283185307;
constexpr double kQuarterTurn = 1.57079632675;
constexpr double kHalfTurn = 3.1415926535;
constexpr double kEighthTurn = 0.785398163375;

// Half up for the non-negative values the chart rounds (x + 0.5 truncated toward zero).
int RoundHalfUp(double value);

// The chart's square in a box's content of width by height: the smaller side, made even,
// centred both ways.
CRect ChartSquare(int width, int height);

// The outer radius of ring 0 (the centre) to ring n for a chart radius R: the centre takes
// what the n ring shares leave of 100 percent. radii must hold n + 1 entries.
void ComputeRadii(int chartRadius, const CPedigreeLayout& layout, int generationCount, int* radii);

// The sectors of ring k (1 to 8): 2^k; 0 for any other ring.
int SectorCount(int ring);
// The angle where sector s of ring k starts.
double SectorStart(int ring, int sector);
// The sector's ancestor path: "Father"/"Mother" per bit of s from bit k-1 down.
CString SectorPath(int ring, int sector);
// The index of ring k's sector s among the sector texts of an n-generation chart, which
// run from the outermost ring inward: 2^(n+1) - 2^(k+1) + s.
int SectorIndex(int generationCount, int ring, int sector);
// 2^(n+1) - 2: the sectors of every ring of the chart.
int SectorTotal(int generationCount);

// A flat text rectangle of one sector, captured in outline units (scale units per device
// unit), and the ring it is bent onto: u runs along the arc (clockwise), v down from the
// ring's outer edge toward its inner edge.
struct SectorBend {
    double cx = 0, cy = 0;        // the chart's centre
    double innerRadius = 0;       // the ring's inner radius
    double thickness = 0;         // the ring's thickness less a line
    double arc = 0;               // the flat width: the inner edge's arc less a line
    double start = 0, step = 0;   // the sector's first angle and its angular width
    double scale = 1;             // outline units per device unit
    double before = 0, above = 0; // free space before the text along the arc, above it
    // Whether thickness and arc leave any room for text: a sector that has none gets none.
    bool HasRoom() const { return thickness > 0 && arc > 0 && scale > 0; }
    // The device point of an outline point (x, y) of the flat rectangle.
    void Map(double x, double y, double& outX, double& outY) const;
};

} // namespace circular
