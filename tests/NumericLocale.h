#pragma once
// Runs a test under a real locale whose decimal point is ',' (LC_NUMERIC), as an app hosting
// the game may set one. The locale is QUORREL_TEST_LOCALE (./run test builds one with
// localedef and names it, with LOCPATH pointing at the build folder that holds it), else
// de_DE.UTF-8. When ./run test named it, a locale that cannot be set fails the test; run by
// hand where no such locale is installed, the test is skipped.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace testsupport {

class CommaDecimalLocale {
  public:
    CommaDecimalLocale() {
        const char* named = std::getenv("QUORREL_TEST_LOCALE");
        m_name = named && *named ? named : "de_DE.UTF-8";
        m_required = named && *named;
        m_previous = std::setlocale(LC_NUMERIC, nullptr);
        m_active = std::setlocale(LC_NUMERIC, m_name.c_str()) != nullptr;
        if (m_active) {
            char text[16];
            std::snprintf(text, sizeof text, "%.1f", 0.5);
            m_active = std::string(text) == "0,5";
            if (!m_active) {
                std::setlocale(LC_NUMERIC, m_previous.c_str());
            }
        }
    }
    ~CommaDecimalLocale() {
        if (m_active) {
            std::setlocale(LC_NUMERIC, m_previous.c_str());
        }
    }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    // True while the locale is in force; a test goes on only then.
    bool active() const { return m_active; }
    bool required() const { return m_required; }
    const std::string& name() const { return m_name; }

  private:
    std::string m_name;
    std::string m_previous;
    bool m_required = false;
    bool m_active = false;
};

}  // namespace testsupport

// Puts the comma-decimal locale in force for the rest of the test (or fails or skips it).
#define QUORREL_UNDER_COMMA_DECIMAL_LOCALE(var)                                                \
    testsupport::CommaDecimalLocale var;                                                       \
    if (!var.active()) {                                                                       \
        if (var.required()) {                                                                  \
            FAIL() << "the locale " << var.name() << " cannot be set (LOCPATH?)";              \
        }                                                                                      \
        GTEST_SKIP() << "no locale " << var.name() << " with a decimal comma on this machine"; \
    }
