// The texts of the animal's built-in form templates: what their boxes print and the notes
// that tell the user what each sample shows and how to change it (term placeholders
// between "~", CR LF line breaks; the program's name is "~AppName~").
#pragma once

extern const char kStudCardNote[];
extern const char kSplitPedigreeNote[];
extern const char kPedigreeWithNotesNote[];
extern const char kPictorialNote[];
extern const char kWatermarkNote[];
extern const char kWatermarkTiledBorderNote[];
extern const char kTiledWatermarkNote[];
extern const char kTextWatermarkNote[];
extern const char kCopperplateNote[];

extern const char kStudCardTitleText[];
extern const char kStudCardDetailsText[];
extern const char kStudCardWhiteDetailsText[];
extern const char kStudCardOwnerText[];
extern const char kStudCardWhiteOwnerText[];
extern const char kSaleAgreementText[];
extern const char kSplitPedigreeText[];
extern const char kNotesBoxText[];
extern const char kLargeTitleText[];
extern const char kTemplateSignatureText[];
