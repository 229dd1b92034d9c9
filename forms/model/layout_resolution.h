// The resolution a form is laid out at on a drawing context.
#pragma once

class CDC;

// Dots per inch in x and y that the layout of a form on this context uses: its logical
// pixels per inch. Zero for no context.
void GetLayoutResolution(CDC* dc, int* resolutionX, int* resolutionY);
