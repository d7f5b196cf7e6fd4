// Wraps every test suite (around its SetUpTestSuite) and every test inside it in a scope of
// its own: the scope's constructor notes what is there, its destructor puts it back, so that
// no test sees what another left behind and the order of the tests does not matter.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

template <class Scope>
class cScopePerTest : public ::testing::EmptyTestEventListener
{
public:
    void OnTestSuiteStart(const ::testing::TestSuite&) override { Open(); }
    void OnTestStart(const ::testing::TestInfo&) override { Open(); }
    void OnTestEnd(const ::testing::TestInfo&) override { Close(); }
    void OnTestSuiteEnd(const ::testing::TestSuite&) override { Close(); }

private:
    void Open() { m_scopes.push_back(std::make_unique<Scope>()); }
    void Close()
    {
        if (!m_scopes.empty())
            m_scopes.pop_back();
    }

    std::vector<std::unique_ptr<Scope>> m_scopes;
};

template <class Scope>
void WrapEveryTestIn()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new cScopePerTest<Scope>);
}
