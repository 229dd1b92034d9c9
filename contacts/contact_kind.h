// The contact record type with its form types: the fields first, then the records that
// answer for what links to them, then the forms that print a contact's animals.
#pragma once

// Once, at start-up; later calls change nothing.
void RegisterContactKindWithForms();
