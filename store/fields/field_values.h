// Every field kind's value class, for the code that creates or reads values of any kind
// (the packed entry, the field table's value factory).
#pragma once

#include "store/fields/field_value.h"
#include "store/kinds/count/count_field_value.h"
#include "store/kinds/currency/currency_field_value.h"
#include "store/kinds/date/date_field_value.h"
#include "store/kinds/flag/flag_field_value.h"
#include "store/kinds/integer/int_field_value.h"
#include "store/kinds/link/link_field_value.h"
#include "store/kinds/text/text_field_value.h"
#include "store/kinds/time/time_field_value.h"

// A new value object of a kind, carrying the field id and marked not set; null for
// FieldKindNone.
CFieldValue* CreateFieldValueOfKind(FieldKind kind, int fieldId);
// Whether the value is an object of the very class CreateFieldValueOfKind makes for its
// kind (a value of a class derived from it is not).
bool IsValueOfItsKindsClass(const CFieldValue& value);
