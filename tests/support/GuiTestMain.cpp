#include <QApplication>

#include <gtest/gtest.h>

// The main of tests that paint, measure text or show windows. Test discovery runs the
// binary without the test environment, so the offscreen platform is the default here.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
