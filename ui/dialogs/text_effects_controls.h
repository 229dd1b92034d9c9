// The effects of a text style in a dialog: check boxes for bold, underline,
// italic, small and all capitals, one point bigger and smaller, and a colour
// field with its button. A dialog without one of these controls gives its id as
// 0.
#pragma once

#include "values/markup/text_effects.h"

class CDataExchange;

class CTextEffectsControls {
public:
    TextEffects m_effects;
    int m_boldId = 0, m_underlineId = 0, m_italicId = 0, m_smallCapsId = 0, m_allCapsId = 0, m_biggerId = 0,
        m_smallerId = 0, m_colourId = 0;

    // Exchanges m_effects with the controls.
    void DoDataExchange(CDataExchange* pDX);
};

// Loading: the controls show effects. Saving: effects take what the controls
// show.
void DDX_TextEffects(CDataExchange* pDX, CTextEffectsControls& controls, TextEffects& effects);
