#include <QCoreApplication>

#include <gtest/gtest.h>

// The loopback servers and the clients under test share this thread's event loop.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
