/*
 * Implements a view that draws nothing and is creatable at run time.
 */
#include "shell/dummy_view.h"

IMPLEMENT_DYNCREATE(CDummyView1, CView)

void CDummyView1::OnDraw(CDC*)
{
}
