#pragma once

#include <QString>

// The hosts of the outside services, from [Internet] of the settings, each with its
// fallback. A value may name the scheme ("http://...") and a port; ServiceAddress
// (QuoteRequests.h) gives https to one that names none.
QString DataServiceHost();   // the maker's data-subscription service
QString AmbrelDataHost();    // the association's data service
QString QuoteServiceHost();  // the quote service's answers
QString QuotePagesHost();    // the quote service's web pages
QString UpdateServiceHost(); // the update service's descriptions and patches
