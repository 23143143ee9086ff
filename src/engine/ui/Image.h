#pragma once

#include <string>

#include "engine/ui/Element.h"

namespace engine::ui {

// Anything that draws with a colour: pictures and labels. It can be hit by the pointer
// (RaycastTarget() is on by default).
class Graphic : public Element {
  public:
    explicit Graphic(std::string name = "Graphic");

    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // Multiplied into the colour by controls that show their state (a pressed button darkens).
    virtual Color StateTint() const { return Color::White(); }
    // What the renderer draws with: colour x state tint, alpha x FinalAlpha().
    Color FinalColor() const;

  private:
    Color color_ = Color::White();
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
    void SetPicture(std::string picture) { picture_ = std::move(picture); }

    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    FillOrigin GetFillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
    // 0..1; clamped.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // Direction of a radial sweep.
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    // For Horizontal and Vertical fills: the part of LocalRect() that is drawn. The whole
    // rectangle for the other methods (a radial sweep is cut by the renderer).
    Rect FilledLocalRect() const;

    // Rounded corners, in local units.
    float CornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius) { cornerRadius_ = radius < 0.0f ? 0.0f : radius; }
    // Fully rounded ends (a pill): word highlights on the board.
    bool Capsule() const { return capsule_; }
    void SetCapsule(bool capsule) { capsule_ = capsule; }
    // The radius the renderer should use: half the short side for a capsule, otherwise the
    // corner radius limited to half the short side.
    float EffectiveCornerRadius() const;

    // Keep the picture's aspect ratio inside the rectangle (letterboxed) instead of stretching.
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

  private:
    std::string picture_;
    FillMethod fillMethod_ = FillMethod::None;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    float cornerRadius_ = 0.0f;
    bool capsule_ = false;
    bool preserveAspect_ = false;
};

}  // namespace engine::ui
