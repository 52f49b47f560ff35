/*
 * Tests whether a text is a web address, and opens it or shows a refusal. The test runs inside
 * OpenWebLink, so its callers need not make it first.
 */
#include "WebAddress.h"

#include "DialogProcedures.h"
#include "MessageService.h"

#include <QUrl>

bool IsWebAddress(const QString& text)
{
    // Strict mode makes QUrl reject malformed text instead of trying to repair it.
    const QUrl address(text.trimmed(), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    return address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !address.host().isEmpty();
}

QString NotAWebAddressText()
{
    return QStringLiteral("Only web addresses that begin with http:// or https:// can be opened.");
}

void OpenWebLink(const QString& address)
{
    if (IsWebAddress(address))
        OpenWithShell(address.trimmed());
    else
        ShowMessage(NotAWebAddressText());
}
