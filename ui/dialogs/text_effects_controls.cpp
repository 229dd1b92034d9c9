#include "ui/dialogs/text_effects_controls.h"

#include "core/desktop/ddx_helpers.h"
#include "platform/dialogs/ddx.h"
#include "ui/dialogs/field_control_hook_table.h"

void CTextEffectsControls::DoDataExchange(CDataExchange* pDX)
{
    const struct {
        int id;
        DWORD flag;
    } boxes[] = {
        {m_boldId, TEXTFX_BOLD},           {m_underlineId, TEXTFX_UNDERLINE}, {m_italicId, TEXTFX_ITALIC},
        {m_smallCapsId, TEXTFX_SMALLCAPS}, {m_allCapsId, TEXTFX_ALLCAPS},     {m_biggerId, TEXTFX_BIGGER},
        {m_smallerId, TEXTFX_SMALLER},
    };
    for (const auto& box : boxes)
        if (box.id)
            DDX_FlagCheck(pDX, box.id, m_effects.flags, box.flag);
    if (m_colourId)
        ExchangeColourChooser(pDX, m_colourId, m_effects.colour, "This is the text ~colour~.", "Default");
}

void DDX_TextEffects(CDataExchange* pDX, CTextEffectsControls& controls, TextEffects& effects)
{
    if (!pDX->m_bSaveAndValidate && &effects != &controls.m_effects)
        controls.m_effects = effects;
    controls.DoDataExchange(pDX);
    if (pDX->m_bSaveAndValidate && &effects != &controls.m_effects)
        effects = controls.m_effects;
}
