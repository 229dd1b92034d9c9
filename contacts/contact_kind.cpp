#include "contacts/contact_kind.h"

#include "contacts/contact_animals_forms.h"
#include "contacts/contact_record.h"
#include "contacts/contact_record_links.h"

void RegisterContactKindWithForms()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterContactKind();
    UseContactRecordWithLinks();
    RegisterContactAnimalsFormTypes(GetContactFieldTable(), "<FullName>");
}
