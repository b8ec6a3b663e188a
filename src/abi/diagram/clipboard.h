// abi/diagram/clipboard.h: the host's clipboard, as the diagram editor writes and reads it.
#pragma once

#include <cstdint>
#include <span>

#include "abi/geometry.h"
#include "abi/ref.h"

namespace zo {

class IPeintre;

/// The host maps them to its own formats.
enum class EFormatPressePapier : uint32_t {
    Selection = 0,
    Texte = 1,         ///< UTF-16.
    Image = 2,         ///< The bytes of a picture file.
    TexteFormate = 3,  ///< HTML, in UTF-16.
};

class IPressePapierEcriture {
public:
    virtual bool vbOuvre() = 0;                                                                 // 0
    virtual void vFerme() = 0;                                                                  // 1
    virtual void vSetDonnees(EFormatPressePapier format, std::span<const uint8_t> octets) = 0;  // 2

protected:
    ~IPressePapierEcriture() = default;
};

class IRecepteurPressePapier {
public:
    virtual void vRecoit(std::span<const uint8_t> octets) = 0;  // 0

protected:
    ~IRecepteurPressePapier() = default;
};

class IPressePapierLecture {
public:
    virtual bool vbFormatDisponible(EFormatPressePapier format) = 0;                              // 0
    virtual bool vbOuvre() = 0;                                                                   // 1
    virtual void vFerme() = 0;                                                                    // 2
    virtual void vGetDonnees(EFormatPressePapier format, IRecepteurPressePapier& recepteur) = 0;  // 3
    /// What lays a plain text out; without one, none is pasted.
    virtual Ref<IPeintre> vpiGetMesureur() = 0;  // 4
    /// In pixels of the control; (-1, -1) when there is none.
    virtual CXPoint vGetPositionSouris() = 0;  // 5

protected:
    ~IPressePapierLecture() = default;
};

}  // namespace zo
