// The application object the model's tests need: the folder watcher's notifier wants one, and
// the end of a save comes back through its event loop.

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {

class Application : public ::testing::Environment {
public:
    void SetUp() override { app = std::make_unique<QCoreApplication>(argc, argv); }
    void TearDown() override { app.reset(); }

private:
    int argc = 1;
    char name[11] = "test_model";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app;
};
[[maybe_unused]] ::testing::Environment* const application =
    ::testing::AddGlobalTestEnvironment(new Application);

}  // namespace
