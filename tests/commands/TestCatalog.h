#pragma once

namespace olvex::test {

// While it lives, the toolkit translates into German from the small test
// catalog (tests/data/translations/de/ovx.po); afterwards no catalog is loaded.
class ScopedTestCatalog {
public:
    ScopedTestCatalog();
    ~ScopedTestCatalog();
    ScopedTestCatalog(const ScopedTestCatalog&) = delete;
    ScopedTestCatalog& operator=(const ScopedTestCatalog&) = delete;

    bool Loaded() const { return m_loaded; }

private:
    bool m_loaded = false;
};

}  // namespace olvex::test
