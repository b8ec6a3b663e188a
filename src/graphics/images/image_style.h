// graphics/images/image_style.h: how a painter puts a picture into its destination.
#pragma once

#include <algorithm>

#include "abi/painting/image.h"

namespace zo {

/// The kinds of `CStyleImage`: one of the first four, to which flags of the high half may be added.
inline constexpr uint32_t kImageTailleReelle = 1;
inline constexpr uint32_t kImageEtiree = 3;
inline constexpr uint32_t kImageRepetee = 4;
inline constexpr uint32_t kImageHomothetique = 6;  ///< As large as fits without distortion, and centred.
// It lies above the low 16 bits, so it can be joined to a kind: stretched with high quality is
// 0x200003, and `kMasqueGenreImage` gives back 3.
inline constexpr uint32_t kImageHauteQualite = 0x200000;
inline constexpr uint32_t kMasqueGenreImage = 0xFFFF;

/// The module sets the kind, the mode, the mirrors and the opacity. The other fields, those with a letter for a name
/// among them, are only kept for the platform's painter.
class CStyleImage : public IObjetRefCompte {
public:
    // Lies outside 0 to 255, which keeps "no opacity given" apart from 0.
    static constexpr int32_t kSansOpacite = -1;

    CStyleImage() = default;
    explicit CStyleImage(uint32_t genre, int32_t opacite = kSansOpacite) {
        m_champs.genre = genre;
        m_champs.opacite = opacite;
    }
    /// A copy starts without the pair.
    CStyleImage(const CStyleImage& autre) : IObjetRefCompte(), m_champs(autre.m_champs) {}
    // With assignment deleted, an existing style changes only through its setters; a whole style
    // can be taken over only when a new one is constructed.
    CStyleImage& operator=(const CStyleImage&) = delete;

    // Counting does nothing, so a style can be a local or a temporary, and a counted reference to
    // it does not keep it alive: whoever declares it must outlive its users. The trailing numbers
    // follow the order of declaration, on which the layout of the virtual table depends, so a
    // function inserted between them would shift those after it.
    void vAddRef() const override {}                                    // 0
    void vRelease() const override {}                                   // 1
    // Goes through the virtual `vnGetRevision`, so a class that overrides that one changes both
    // answers.
    virtual uint32_t vnGetVersion() const { return vnGetRevision(); }   // 2
    virtual CStyleImage* vpclGetStyle() { return this; }                // 3
    virtual void vSetGenre(uint32_t genre) { m_champs.genre = genre; }  // 4
    virtual uint32_t vnGetGenre() const { return m_champs.genre; }      // 5
    virtual void vSetMode(uint32_t mode) {                              // 6
        // Modes 0 to 6 are taken; a larger one is ignored and the former mode stays.
        if (mode < kNombreModes) m_champs.mode = mode;
    }
    virtual uint32_t vnGetMode() const { return m_champs.mode; }  // 7
    virtual void vSetTaille(int32_t largeur, int32_t hauteur) {   // 8
        // Each side is held within 1 to 65535: a request for 0 by 70000 is stored as 1 by 65535.
        m_champs.taille = {std::clamp(largeur, 1, kCoteMax), std::clamp(hauteur, 1, kCoteMax)};
        // A new size, even an equal one, sends the counter back to its start, so the next exchange
        // answers rank 1.
        m_champs.compteur = 0;
    }
    virtual int32_t vnGetLargeur() const { return m_champs.taille.largeur; }  // 9
    virtual int32_t vnGetHauteur() const { return m_champs.taille.hauteur; }  // 10
    virtual uint32_t vnGetReglageA() const { return m_champs.a; }             // 11
    virtual void vSetReglageA(uint32_t valeur) { m_champs.a = valeur; }       // 12
    /// Takes and answers a rank from 1; the counter itself runs from 0.
    virtual int32_t vnEchangeRang(int32_t rang) {  // 13
        // From a new style, a call with 5 stores 4 and answers 1; a following call with 0 stores 0
        // and answers 5. Raising the rank to 1 before subtracting keeps the counter from going
        // negative, and the smallest integer from overflowing.
        return std::exchange(m_champs.compteur, std::max(rang, 1) - 1) + 1;
    }
    virtual int32_t vnGetCompteur() const { return m_champs.compteur; }  // 14
    virtual void vSetReglageB(uint32_t valeur) { m_champs.b = valeur; }  // 15
    virtual uint32_t vnGetReglageB() const { return m_champs.b; }        // 16
    virtual void vSetPaire(CXPoint paire) { m_paire = paire; }           // 17
    virtual CXPoint vGetPaire() const { return m_paire; }                // 18
    virtual void vSetReglageC(uint32_t valeur) { m_champs.c = valeur; }  // 19
    virtual void vSetReglageD(uint32_t valeur) { m_champs.d = valeur; }  // 20
    virtual uint32_t vnGetReglageC() const { return m_champs.c; }        // 21
    virtual uint32_t vnGetReglageD() const { return m_champs.d; }        // 22
    virtual bool vbRedimensionne() const {                               // 23
        // The mask lets a repeated picture be recognised whatever flags it carries: 0x200004 is
        // reduced to 4, and the answer is false.
        return m_champs.genre != kImageTailleReelle && (m_champs.genre & kMasqueGenreImage) != kImageRepetee;
    }
    virtual void vSetCouleurCle(CCouleur couleur) {  // 24
        // A colour that is not visible is ignored, so the key colour can be replaced through this
        // call but not removed.
        if (bCouleurVisible(couleur)) m_champs.couleurCle = couleur;
    }
    virtual CCouleur vGetCouleurCle() const { return m_champs.couleurCle; }  // 25
    /// Answers whether the picture is now scaled.
    virtual bool vbSetEchelle(double sx, double sy) {  // 26
        // The factors are stored whatever the answer. The comparison is exact: (1.0, 2.0) answers
        // true, and only 1.0 for both answers false.
        m_champs.echelle = {sx, sy};
        return sx != 1.0 || sy != 1.0;
    }
    virtual void vSetMiroirs(bool horizontal, bool vertical) {  // 27
        // Both mirrors are written at each call, so asking for one alone clears the other.
        m_champs.miroirHorizontal = horizontal;
        m_champs.miroirVertical = vertical;
    }
    virtual uint32_t vnGetReglageG() const { return m_champs.g; }                  // 28
    virtual void vSetReglageG(uint32_t valeur) { m_champs.g = valeur; }            // 29
    virtual uint32_t vnGetReglageH() const { return m_champs.h; }                  // 30
    virtual void vSetReglageH(uint32_t valeur) { m_champs.h = valeur; }            // 31
    virtual uint32_t vnGetReglageI() const { return m_champs.i; }                  // 32
    virtual void vSetReglageI(uint32_t valeur) { m_champs.i = valeur; }            // 33
    virtual uint32_t vnGetReglageJ() const { return m_champs.j; }                  // 34
    virtual void vSetReglageJ(uint32_t valeur) { m_champs.j = valeur; }            // 35
    // The width holds the horizontal factor and the height the vertical one, as `vbSetEchelle`
    // stored them.
    virtual CSizeF vGetEchelle() const { return m_champs.echelle; }                // 36
    virtual uint32_t vnGetReglageK() const { return m_champs.k; }                  // 37
    virtual void vSetReglageK(uint32_t valeur) { m_champs.k = valeur; }            // 38
    virtual bool vbMiroirHorizontal() const { return m_champs.miroirHorizontal; }  // 39
    virtual bool vbMiroirVertical() const { return m_champs.miroirVertical; }      // 40
    // The setters do not change this number, so it cannot be used to notice that a style was
    // altered.
    virtual uint32_t vnGetRevision() const { return 0; }                           // 41
    virtual ~CStyleImage() = default;

    /// 0 to 255, or `kSansOpacite`.
    int32_t nGetOpacite() const { return m_champs.opacite; }
    // The value is stored as given; keeping it in range is up to the caller.
    void SetOpacite(int32_t opacite) { m_champs.opacite = opacite; }

private:
    static constexpr uint32_t kNombreModes = 7;
    static constexpr int32_t kCoteMax = 65535;

    // The copy constructor copies this structure in one step: a field added here goes with each
    // copy, while one added outside must be copied by hand.
    struct {
        uint32_t genre = kImageTailleReelle, mode = 2;
        CXSize taille{1, 1};
        CCouleur couleurCle = kCouleurCleDefaut;
        CSizeF echelle{1.0, 1.0};
        bool miroirHorizontal = false, miroirVertical = false;
        int32_t compteur = 0, opacite = kSansOpacite;
        uint32_t a = 0, b = 0, c = 0, d = 0, g = 10, h = 1, i = 0, j = 0, k = 0;
    } m_champs;
    CXPoint m_paire;
};

}  // namespace zo
