// The document's own view: it shows nothing (the record types' views live in the main
// frame's right pane) and ties the frame to the document so that commands reach it.
#pragma once

#include "platform/docview/docview.h"

class CDummyView1 : public CView {
    DECLARE_DYNCREATE(CDummyView1)
public:
    void OnDraw(CDC* pDC) override;
};
