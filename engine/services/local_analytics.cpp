/*
 * Appends each analytics event to a storage file as one JSON object on its own line. start must
 * come first: it sets the property that later lines carry, and events sent before it are dropped.
 */
#include "engine/services/local_services.h"

#include "engine/storage/ini_file.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace eng {

LocalAnalytics::LocalAnalytics(Storage& storage, std::string fileName, std::uintmax_t rotateAt)
    : storage_(storage), fileName_(std::move(fileName)), rotateAt_(rotateAt) {}

void LocalAnalytics::start(const std::string& propertyId) {
    started_ = true;
    property_ = propertyId;
}

void LocalAnalytics::sendEvent(const std::string& category, const std::string& action,
                               const std::string& label, double value) {
    if (!started_) return;
    // ordered_json keeps the fields in this order. The value added below is 3 for 3.0, 2.5 for
    // 2.5, and null for NaN or infinity, which JSON cannot express.
    nlohmann::ordered_json line = {
        {"property", property_}, {"category", category}, {"action", action}, {"label", label}};
    // Press counts are whole numbers and read best as such.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9.0e15)
        line["value"] = static_cast<std::int64_t>(value);
    else if (std::isfinite(value))
        line["value"] = value;
    else
        line["value"] = nullptr;
    // Indent -1 keeps the object on one line, and invalid UTF-8 is replaced instead of throwing.
    storage_.appendLine(fileName_,
                        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace),
                        rotateAt_);
}

} // namespace eng
