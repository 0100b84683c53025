// Where the main window stood when the player last closed it: its size, its place and whether it
// was maximised or fullscreen, kept with Qt's settings in a file of the player's config folder
// ($XDG_CONFIG_HOME/tarvolin/window.conf). The next run opens the window there; without the
// file it opens at its usual size. Nothing of the game is kept there: the speeds and everything
// else start as the game sets them.
#pragma once

#include <string>

#include <QByteArray>
#include <QString>

class QWidget;

namespace tarvolin::ui {

class WindowPlace {
  public:
    explicit WindowPlace(QString file) : file_(std::move(file)) {}
    // The player's file: window.conf in the tarvolin folder of the player's config folder.
    static QString PlayersFile();

    // Puts a window that is not yet shown where the file says, maximised or fullscreen as it
    // was; false when the file holds no place (the first run, or an unreadable file), and the
    // window is left as it was.
    bool Restore(QWidget& window) const;
    // Takes note of where a shown window stands now; a minimised window is passed over, so the
    // place it had before stays noted.
    void Note(const QWidget& window);
    // Writes the place last noted (nothing, when none was); false, with the reason, when the
    // file cannot be written.
    bool Save(std::string& error) const;

    const QString& File() const { return file_; }

  private:
    QString file_;
    QByteArray noted_;
};

} // namespace tarvolin::ui
