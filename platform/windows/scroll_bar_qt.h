// The scroll bars of the program's windows: the engine's scroll bar for its behaviour
// (arrows, paging, dragging, auto-repeat), drawn in the system colours with plain
// rectangle fills. Shared by the platform's own .cpp files only.
#pragma once

#include <QScrollBar>

class QPaintEvent;

class VlScrollBar : public QScrollBar {
public:
    VlScrollBar(Qt::Orientation orientation, QWidget* parent);

protected:
    // The toolkit's own styles draw a tall scroll bar with long thin lines and
    // gradients, which its raster engine splits across worker threads for every paint:
    // waking them cost more than all the texts of a full list window. Solid rectangles
    // are filled in place, so a repaint stays on the painting thread.
    void paintEvent(QPaintEvent* event) override;
};
