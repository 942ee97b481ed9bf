// The panes need an application object, and no screen: they are drawn offscreen.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
  // No screen is needed: the panes are drawn offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
