#pragma once

#include <QString>

// The hosts of the outside services, from [Internet] of the settings, each with its
// fallback. A value may name the scheme ("https://...") and a port.
QString DataServiceHost();   // the maker's data-subscription service
QString AmbrelDataHost();    // the association's data service
QString QuoteServiceHost();  // the quote service's answers
QString QuotePagesHost();    // the quote service's web pages
QString UpdateServiceHost(); // the update service's descriptions and patches

// The address "scheme://host[:port]" of a service that is sent the user's login: a host
// setting without a scheme means https there; plain http only when the setting says so.
QString LoginServiceAddress(const QString& hostSetting);
