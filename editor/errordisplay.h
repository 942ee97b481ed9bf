// The application's default error display: a failure that leaves a command is shown in a
// message box with its text, the command ends there, and the editor goes on running.
#pragma once

#include <QString>
#include <QWidget>

#include <exception>
#include <utility>

// Shows `text` in a modal message box with an OK button (critical icon).
void showErrorMessage(QWidget *parent, const QString &text);

// Runs one command; a std::exception leaving it is shown by showErrorMessage.
// Returns true when the command ended without a failure.
template <typename Command> bool runCommand(QWidget *parent, Command &&command) {
  try {
    std::forward<Command>(command)();
    return true;
  } catch (const std::exception &e) {
    showErrorMessage(parent, QString::fromUtf8(e.what()));
  } catch (...) {
    showErrorMessage(parent, QStringLiteral("Unknown failure"));
  }
  return false;
}
