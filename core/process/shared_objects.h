// The process-wide words, choice lists, titles, countries, fonts, pens and brushes that
// start-up fills once from the terminology and the system, and gives back at exit.
#pragma once

#include "platform/collections/containers.h"
#include "platform/base/cstring.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/drawing/imagelist.h"

extern CString g_strWeekdaysAbbrev, g_strWeekdays, g_strMonthsAbbrev, g_strMonths;
extern CStringArray g_saWeekdaysAbbrev, g_saWeekdays, g_saMonthsAbbrev, g_saMonths;

extern CString g_strMaleAnimal, g_strFemaleAnimal, g_strMaleAnimals, g_strFemaleAnimals, g_strEntire, g_strNeuter,
    g_strMale, g_strFemale, g_strMales, g_strFemales, g_strYes, g_strNo, g_strTrue, g_strFalse, g_strNone,
    g_strDontKnow, g_strDontCare, g_strUnknown, g_strUndefined;
extern char g_chMaleAnimalLetter, g_chFemaleAnimalLetter, g_chMaleAnimalsLetter, g_chFemaleAnimalsLetter,
    g_chEntireLetter, g_chNeuterLetter, g_chMaleLetter, g_chFemaleLetter, g_chMalesLetter, g_chFemalesLetter,
    g_chYesLetter, g_chNoLetter, g_chTrueLetter, g_chFalseLetter, g_chNoneLetter, g_chDontKnowLetter,
    g_chDontCareLetter, g_chUnknownLetter, g_chUndefinedLetter;

extern CStringArray g_saYesNoChoices, g_saYesNoInputs, g_saAnimalSexChoices, g_saAnimalSexInputs,
    g_saAnimalsSexChoices, g_saAnimalsSexInputs;

extern CFont g_fontSystem, g_fontGui, g_fontGuiBold, g_fontGuiSmall, g_fontGuiSmallBold, g_fontGuiLargeBold,
    g_fontFixedSystem, g_fontFixedGui, g_fontMenu;
extern LOGFONT g_lfGui, g_lfMenu;
extern TEXTMETRIC g_tmSystem, g_tmGui, g_tmMenu;
extern CBrush g_brushBlack, g_brushWhite, g_brushHollow;
extern CPen g_penBlack, g_penNull;
extern int g_nIconWidth, g_nIconHeight;
// The icons of bitmap 1351 (16 x 15 each, magenta transparent): normal and greyed.
extern CImageList g_imageListIcons, g_imageListIconsDisabled;
constexpr UINT IDB_BUTTON_IMAGES = 1351;

// The start-up steps that belong to higher subsystems (the picture cache limit, the
// currency and date format lists; the picture cache at exit) are reached through these
// hooks, which those subsystems fill; a null member does nothing.
struct SharedObjectHooks {
    void (*setPictureCacheLimit)();
    void (*initCurrencyFormatLists)();
    void (*initDateFormatLists)();
    void (*clearPictureCache)();
};
void SetSharedObjectHooks(const SharedObjectHooks& hooks);
// The hooks in force, so that an owner can fill its own members and keep the others'.
SharedObjectHooks GetSharedObjectHooks();

// Returns 1.
int InitSharedWordLists();
void ReleaseSharedObjects();
