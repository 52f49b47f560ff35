#pragma once

#include <QString>

// Web links are typed by hand or read from files: only http and https addresses go
// to the browser, so that a link never runs a program, a script or opens a local file.

// An http or https address with a host, blanks around it ignored.
bool IsWebAddress(const QString& text);
// What the user is told about any other address.
QString NotAWebAddressText();
// A web address goes to the browser; any other address is refused with that message.
void OpenWebLink(const QString& address);
