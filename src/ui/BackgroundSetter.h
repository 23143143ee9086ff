#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"

namespace engine {
class Engine;
}

namespace Lexmill {

class BackgroundDatabase;

// Sits on a background element and shows the equipped theme's picture in it, now and whenever
// another theme is equipped (BackgroundGlobal::BackgroundChanged). A theme the catalogue does
// not know leaves the picture as it was. The arrow keys are left alone: they move the keyboard
// focus.
class BackgroundSetter : public engine::Component {
  public:
    BackgroundSetter(const BackgroundDatabase* database, engine::ui::Image* image)
        : Database(database), UIImage(image) {}

    bool UseSelectedBG = true;
    // The theme shown now.
    std::string CurrentTheme = "Forest";
    const BackgroundDatabase* Database = nullptr;
    engine::ui::Ref<engine::ui::Image> UIImage;

    void UpdateBGEquipped();

    // A picture filling `parent` at `index` among its children (beneath what comes after it),
    // at `alpha` over what lies under it, with the setter that keeps it on the equipped theme.
    static BackgroundSetter* Create(engine::Engine& engine, engine::ui::Element& parent, int index,
                                    float alpha = 1.0f);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Subscription purchased_;
    engine::Subscription changed_;
};

}  // namespace Lexmill
