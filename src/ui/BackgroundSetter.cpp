/*
 * Keeps a background image on the picture of the equipped theme. Start subscribes to theme changes
 * and runs a first update; each update compares the equipped theme with CurrentTheme and looks a
 * new one up in the database. Create builds the image hidden, and the first picture set makes it
 * visible.
 */
#include "ui/BackgroundSetter.h"

#include "engine/Engine.h"
#include "profile/BackgroundDatabase.h"
#include "profile/BackgroundGlobal.h"
#include "profile/UserController.h"

namespace Lexmill {

void BackgroundSetter::Start() {
    purchased_ = BackgroundGlobal::BackgroundPurchased().Subscribe([] {});
    changed_ = BackgroundGlobal::BackgroundChanged().Subscribe([this] { UpdateBGEquipped(); });
    if (UIImage.Get() != nullptr || UseSelectedBG) UpdateBGEquipped();
}

void BackgroundSetter::OnDestroy() {
    purchased_.Release();
    // The handler captures this component, so it must not be called once the component is gone.
    changed_.Release();
}

void BackgroundSetter::UpdateBGEquipped() {
    if (Zalvo::UserController::GetUser(0) == nullptr) return;
    const std::string equipped = BackgroundGlobal::EquippedTheme();
    if (equipped == CurrentTheme) return;
    // Recorded before the lookup, so a theme without a picture also counts as current and is not
    // looked up again at the next event.
    CurrentTheme = equipped;
    engine::ui::Image* image = UIImage.Get();
    if (Database == nullptr || image == nullptr) return;
    const BackgroundIndo* entry = Database->GetByID(equipped);
    if (entry == nullptr || entry->Image.empty()) return;
    image->SetPicture(entry->Image);
    image->SetActive(true);
}

BackgroundSetter* BackgroundSetter::Create(engine::Engine& engine, engine::ui::Element& parent,
                                           int index, float alpha) {
    auto* image = parent.Create<engine::ui::Image>("ThemeBackground");
    image->SetSiblingIndex(index);
    image->Stretch();
    image->SetRaycastTarget(false);
    image->SetColor(engine::ui::Color{1.0f, 1.0f, 1.0f, alpha});
    // An image without a picture is a plain rectangle: hidden until a theme's picture is in.
    image->SetActive(false);
    return engine.AddComponent<BackgroundSetter>("BackgroundSetter",
                                                 &BackgroundDatabase::Shipped(engine), image);
}

}  // namespace Lexmill
