/*
 * Writes JSON value trees as compact text and answers questions about time and the visible world
 * size. ConvertToJsonString passes the tree to a recursive writer that appends to one string,
 * sending strings through an escaper and floating-point numbers through FormatNumber. Nothing is
 * kept between calls; the time and size helpers ask the current engine and use a fallback when
 * there is none.
 */
#include "profile/Utilities.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/core/Clock.h"

namespace Zalvo {

namespace {

void AppendString(std::string& out, const std::string& text, const char* quote) {
    out += quote;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (u < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", u);
                    out += buffer;
                } else {
                    out.push_back(c);
                }
        }
    }
    out += quote;
}

void Append(std::string& out, const engine::Json& value, const char* quote) {
    switch (value.type()) {
        case engine::Json::value_t::object: {
            out.push_back('{');
            bool first = true;
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (!first) out.push_back(',');
                first = false;
                AppendString(out, it.key(), quote);
                out.push_back(':');
                Append(out, it.value(), quote);
            }
            out.push_back('}');
            break;
        }
        case engine::Json::value_t::array: {
            out.push_back('[');
            bool first = true;
            for (const auto& item : value) {
                if (!first) out.push_back(',');
                first = false;
                Append(out, item, quote);
            }
            out.push_back(']');
            break;
        }
        case engine::Json::value_t::string:
            AppendString(out, value.get_ref<const std::string&>(), quote);
            break;
        case engine::Json::value_t::boolean:
            out += value.get<bool>() ? "true" : "false";
            break;
        case engine::Json::value_t::number_integer:
            out += std::to_string(value.get<int64_t>());
            break;
        // Kept apart from the signed case because a value above the int64_t maximum would come out
        // negative there.
        case engine::Json::value_t::number_unsigned:
            out += std::to_string(value.get<uint64_t>());
            break;
        case engine::Json::value_t::number_float:
            out += Utilities::FormatNumber(value.get<double>());
            break;
        // Binary and discarded values end up here along with null, so the output stays valid JSON.
        default:
            out += "null";
            break;
    }
}

}  // namespace

std::string Utilities::FormatNumber(double value) {
    // A NaN or infinity has no JSON form; writing it would make the whole save unreadable.
    if (!std::isfinite(value)) return "0";
    // Negative zero compares equal to 0, so it leaves here without its sign.
    if (value == 0) return "0";
    // Round to 15 significant digits first, then decide between fixed and exponent form the way
    // the general format does: exponent form when the exponent is -5 or below, or at least 15.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    // Next to the largest double, 15 digits round up past it: such a text reads back as out of
    // range and would make the whole save unreadable. Those few get all 17 digits.
    if (!std::isfinite(std::strtod(buffer, nullptr)))
        std::snprintf(buffer, sizeof buffer, "%.16e", value);
    const std::string scientific = buffer;
    const size_t e = scientific.find('e');
    // The exponent comes from the rounded text, not from the value: 999999999999999.9 rounds to
    // 1.00000000000000e+15, so it is written as 1E+15 although it lies below that.
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    std::string mantissa = scientific.substr(0, e);
    if (mantissa.find('.') != std::string::npos) {
        while (mantissa.back() == '0') mantissa.pop_back();
        if (mantissa.back() == '.') mantissa.pop_back();
    }
    if (exponent < -4 || exponent >= 15) {
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return mantissa + exp;
    }
    // 14 minus the exponent leaves 15 significant digits: 1234.5 has exponent 3, prints with 11
    // decimals as 1234.50000000000 and is trimmed to 1234.5.
    std::snprintf(buffer, sizeof buffer, "%.*f", exponent >= 14 ? 0 : 14 - exponent, value);
    std::string fixed = buffer;
    if (fixed.find('.') != std::string::npos) {
        while (fixed.back() == '0') fixed.pop_back();
        if (fixed.back() == '.') fixed.pop_back();
    }
    if (fixed == "-0") return "0";
    return fixed;
}

// UserController::LoadSave compares this text byte for byte with the save file. A change to
// spacing, order or escapes makes an intact file look partly unreadable, so it is copied aside and
// rewritten.
std::string Utilities::ConvertToJsonString(const engine::Json& data, bool addQuoteEscapes) {
    std::string out;
    Append(out, data, addQuoteEscapes ? "\\\"" : "\"");
    return out;
}

double Utilities::SystemTimeInMilliseconds() {
    if (auto* engine = engine::Engine::Current()) return engine->GetClock().UtcNowMilliseconds();
    return engine::SystemClock().UtcNowMilliseconds();
}

float Utilities::WorldHeight() {
    auto* engine = engine::Engine::Current();
    return 2.f * (engine ? engine->CameraHalfHeight() : 5.f);
}

// Height times the aspect ratio: a 2000 by 1000 screen with a half height of 5 gives 10 * 2 = 20
// units. Without an engine or a positive screen height the view counts as square, which also
// avoids dividing by zero.
float Utilities::WorldWidth() {
    auto* engine = engine::Engine::Current();
    if (!engine || engine->ScreenHeight() <= 0) return WorldHeight();
    return WorldHeight() * (engine->ScreenWidth() / engine->ScreenHeight());
}

}  // namespace Zalvo
