// The colour words that texts of this layer carry: the name of a colour shown
// to the user, the keyword stored in settings, reading a keyword back, and the
// colour of text drawn in the default colour. The named colour palette and the
// preferred text colour belong to the field controls, which sit above this
// layer; they install their own answers once at start-up
// (InstallFieldControlHooks). Until then the plain answers below hold: colours
// are written "#rrggbb", every colour is a custom one, and default text is
// drawn in the window text colour on screens and black elsewhere.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CDC;

namespace vl::colours {

struct ColourWordHooks {
    CString (*name)(COLORREF colour);    // shown in lists of styles
    CString (*keyword)(COLORREF colour); // stored in style settings
    BOOL(*parseKeyword)
    (const char* word, COLORREF* colour); // FALSE leaves colour alone
    COLORREF (*defaultTextColour)(CDC* dc);
};
// Any null member keeps the plain answer; returns the hooks in force before.
ColourWordHooks SetColourWordHooks(const ColourWordHooks& hooks);

CString ColourName(COLORREF colour);
CString ColourKeyword(COLORREF colour);
BOOL ParseColourKeyword(const char* word, COLORREF* colour);
COLORREF DefaultTextColour(CDC* dc);

} // namespace vl::colours
