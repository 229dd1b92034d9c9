// The built-in layouts of a litter's or a trial mating's pedigree: the Ancestors table of
// both parents on landscape paper under one of twenty headers (logo, details, the parents'
// pictures, the father's owner's name and address, none, or blank header texts), a normal
// or a deep header, with or without a signature line below the table. They are generated
// when the form type is registered, so that every box keeps its own defaults, and the
// pedigree wizard later puts its grids and generation counts over the ones it lists.
#pragma once

#include "platform/base/cstring.h"

#include <functional>

class CFormType;

// How many header styles there are, and layouts per form type (each style normal and deep,
// with and without a signature line).
constexpr int kCertificateHeaderStyleCount = 20;
constexpr int kCertificateLayoutCount = kCertificateHeaderStyleCount * 4;

// One generated layout: its name, its form definition text, whether the wizard lists it
// (listed) and the value handed on with it (1 marks the plain, shallow, unsigned headers
// the wizard offers by default).
struct CertificateLayout {
    CString name;
    CString definition;
    int listed = 0;
    int value = 0;
};

// Every layout for the form subject code of the details boxes (10 a litter's pedigree, 12 a
// trial mating's), in the order they are registered: normal headers before deep ones, the
// styles in order, each with its signature line first.
void ForEachCertificateLayout(int formSubjectCode, const std::function<void(const CertificateLayout&)>& visit);

// Registers the eighty layouts with the form type, "Logo+Details+Signature" first, so that
// it becomes the default form of a type that has none.
void BuildLitterPedigreeLayouts(CFormType& type);
void BuildTrialMatingPedigreeLayouts(CFormType& type);
