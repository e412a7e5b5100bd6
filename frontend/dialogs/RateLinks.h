/*
 * Maps the export type in the App configuration to one of its link fields and returns a reference
 * into that configuration, not a copy.
 */
#pragma once

#include <string>

#include "framework/app/App.h"

namespace dinosea {

// The running edition's own rate link, from the App template.
inline const std::string& RateUrlOfEdition() {
    const App& app = App::MgrConfig();
    switch (app._ExportType) {
        case ExportType::GoogleFree:
            return app._RateUrlGoogleFree;
        case ExportType::GooglePaid:
            return app._RateUrlGooglePaid;
        case ExportType::AmazonFree:
            return app._RateUrlAmazonFree;
        case ExportType::AmazonPaid:
            return app._RateUrlAmazonPaid;
        case ExportType::HuaWeiFree:
            return app._RateUrlHuaWeiFree;
        case ExportType::HuaWeiPaid:
            return app._RateUrlHuaWeiPaid;
        case ExportType::ApplePay:
            return app._RateUrlApplePay;
    }
    // Reached only by a type without a case above, which then gets the GoogleFree link. A new
    // edition needs its own case.
    return app._RateUrlGoogleFree;
}

}  // namespace dinosea
