#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/Element.h"

namespace engine::ui {

class Theme;

// Anything that draws with a colour: pictures and labels. It can be hit by the pointer
// (RaycastTarget() is on by default).
class Graphic : public Element {
  public:
    explicit Graphic(std::string name = "Graphic");

    Color GetColor() const { return color_; }
    void SetColor(Color color) { Assign(color_, color); }
    // Multiplied into the colour by controls that show their state (a pressed button darkens).
    virtual Color StateTint() const { return Color::White(); }
    // What the renderer draws with: colour x state tint, alpha x FinalAlpha().
    Color FinalColor() const;

    // Takes the colour from this role of the canvas's theme, now and whenever the theme changes
    // (empty: the colour stays as set).
    const std::string& ColorRole() const { return colorRole_; }
    void SetColorRole(std::string role);

    void Update(float unscaledDelta) override;

  protected:
    // Takes the roles this graphic is bound to from the theme.
    virtual void ApplyTheme(const Theme& theme);
    // Re-reads the roles on the next update (or now, inside a canvas); a graphic bound to no
    // role does no theme work in its updates.
    void RefreshTheme();

  private:
    Color color_ = Color::White();
    std::string colorRole_;
    uint64_t themeApplied_ = 0;
    bool themed_ = false;  // bound to a role: follows theme changes
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// Where filling starts. Horizontal: Left or Right (Top/Bottom count as Left). Vertical: Top or
// Bottom (Left/Right count as Bottom). Radial360: the edge the sweep starts from (Top = 12
// o'clock, Right = 3, Bottom = 6, Left = 9).
enum class FillOrigin { Left, Right, Top, Bottom };

// A picture (by id; the renderer looks it up) or a plain coloured rectangle when the id is empty.
class Image : public Graphic {
  public:
    explicit Image(std::string name = "Image");

    const std::string& Picture() const { return picture_; }
    void SetPicture(std::string picture) { Assign(picture_, std::move(picture)); }

    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { Assign(fillMethod_, method); }
    FillOrigin GetFillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin) { Assign(fillOrigin_, origin); }
    // 0..1; clamped.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // Direction of a radial sweep.
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { Assign(fillClockwise_, clockwise); }
    // For Horizontal and Vertical fills: the part of LocalRect() that is drawn. The whole
    // rectangle for the other methods (a radial sweep is cut by the renderer).
    Rect FilledLocalRect() const;

    // Rounded corners, in local units.
    float CornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius) { Assign(cornerRadius_, radius < 0.0f ? 0.0f : radius); }
    // Fully rounded ends (a pill): word highlights on the board.
    bool Capsule() const { return capsule_; }
    void SetCapsule(bool capsule) { Assign(capsule_, capsule); }
    // The radius the renderer should use: half the short side for a capsule, otherwise the
    // corner radius limited to half the short side.
    float EffectiveCornerRadius() const;

    // Keep the picture's aspect ratio inside the rectangle (letterboxed) instead of stretching.
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { Assign(preserveAspect_, preserve); }

    // Nine-slice: the picture's borders (in the picture's own pixels) keep their size in canvas
    // units (`sliceScale` canvas units per picture pixel) while the middle stretches, so one
    // small picture frames a panel of any size. All zero: the picture is stretched whole.
    const Padding& Slices() const { return slices_; }
    float SliceScale() const { return sliceScale_; }
    void SetSlices(Padding borders, float sliceScale = 1.0f) {
        Assign(slices_, borders);
        Assign(sliceScale_, sliceScale > 0.0f ? sliceScale : 1.0f);
    }
    bool NineSliced() const {
        return slices_.left > 0.0f || slices_.top > 0.0f || slices_.right > 0.0f ||
               slices_.bottom > 0.0f;
    }

    // An outline inside the edge (a panel's frame), `width` canvas units wide; 0: none.
    float BorderWidth() const { return borderWidth_; }
    Color BorderColor() const { return borderColor_; }
    void SetBorder(float width, Color color) {
        Assign(borderWidth_, width < 0.0f ? 0.0f : width);
        Assign(borderColor_, color);
    }
    // Theme roles for the corner radius and the border colour (empty: as set).
    void SetRadiusRole(std::string role);
    void SetBorderColorRole(std::string role);

  protected:
    void ApplyTheme(const Theme& theme) override;

  private:
    std::string picture_;
    FillMethod fillMethod_ = FillMethod::None;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    float cornerRadius_ = 0.0f;
    bool capsule_ = false;
    bool preserveAspect_ = false;
    Padding slices_;
    float sliceScale_ = 1.0f;
    float borderWidth_ = 0.0f;
    Color borderColor_ = Color::Black();
    std::string radiusRole_;
    std::string borderColorRole_;
};

}  // namespace engine::ui
