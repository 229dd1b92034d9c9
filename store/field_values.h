// Every field kind's value class, for the code that creates or reads values of any kind
// (the packed entry, the field table's value factory).
#pragma once

#include "store/count_field_value.h"
#include "store/currency_field_value.h"
#include "store/date_field_value.h"
#include "store/field_value.h"
#include "store/flag_field_value.h"
#include "store/int_field_value.h"
#include "store/link_field_value.h"
#include "store/text_field_value.h"
#include "store/time_field_value.h"

// A new value object of a kind, carrying the field id and marked not set; null for
// FieldKindNone.
CFieldValue* CreateFieldValueOfKind(FieldKind kind, int fieldId);
