// The welcome window frmIntro: the title picture, the game's name, two credit lines and the
// PLAY, Rules and Exit buttons. A run starts here; PLAY closes it and opens the main window.
#pragma once

#include <functional>

#include <QPixmap>
#include <QWidget>

#include "ui/qt_host.h"

class QPushButton;

namespace tarvolin::ui {

class IntroWindow : public QWidget {
  public:
    // play opens the main window; it runs after the welcome window has closed.
    IntroWindow(QtHost& host, std::function<void()> play, QWidget* parent = nullptr);

    // Shows the window centred on the screen, the keyboard focus on PLAY with its focus frame.
    void ShowCentred();

    QPushButton* playButton() const { return play_; }
    QPushButton* rulesButton() const { return rules_; }
    QPushButton* exitButton() const { return exit_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void PlayClicked();
    void RulesClicked();
    void ExitClicked();
    // Puts the keyboard focus on PLAY and shows it there.
    void FocusPlay();

    QtHost& host_;
    std::function<void()> onPlay_;
    QPushButton *play_, *rules_, *exit_;
    QPixmap picture_;
    qreal pictureDpr_ = 0;
    bool leaving_ = false; // PLAY closes the window without ending the program
};

} // namespace tarvolin::ui
