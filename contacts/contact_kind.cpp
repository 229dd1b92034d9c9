#include "contacts/contact_kind.h"

#include "contacts/contact_animals_forms.h"
#include "contacts/contact_record.h"
#include "contacts/forms/contact_report_forms.h"

void RegisterContactKindWithForms()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterContactKind();
    RegisterContactReportsAndForms(GetContactFieldTable());
    RegisterContactAnimalsFormTypes(GetContactFieldTable(), "<FullName>");
}
