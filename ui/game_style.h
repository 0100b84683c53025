// The application's style: the platform's own, with two changes the game needs.
#pragma once

#include <QIcon>
#include <QProxyStyle>

namespace tarvolin::ui {

class GameStyle : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        switch (hint) {
        // Alt alone must not walk the keyboard into the menu bar: the arrow keys would then
        // steer the menus instead of the paddle. The access keys (Alt+F, Alt+O, ...) still work.
        case SH_MenuBar_AltKeyNavigation: return 0;
        // The message boxes have a plain OK button, without a picture on it.
        case SH_DialogButtonBox_ButtonsHaveIcons: return 0;
        default: return QProxyStyle::styleHint(hint, option, widget, returnData);
        }
    }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        // A menu bar asks for the picture of its overflow button as it is made. The game's bar
        // always has room for its four entries, so that button never shows; answering with no
        // picture spares loading every image-format plugin Qt has (SVG, JPEG, GIF, ICO) just to
        // find out how to read it.
        if (icon == SP_ToolBarHorizontalExtensionButton ||
            icon == SP_ToolBarVerticalExtensionButton)
            return {};
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

} // namespace tarvolin::ui
