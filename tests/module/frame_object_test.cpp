// tests/module/frame_object_test.cpp: a frame speaks for its four lines and four corners.
#include "module/frame_object.h"

#include <gtest/gtest.h>

#include "abi/model_types.h"
#include "host/vm/call.h"
#include "host/vm/machine.h"

namespace zo {
namespace {

struct Frame : testing::Test {
    Frame() { watch.Ecoute(*frame); }

    host::Call call;
    Ref<CCadreVM> frame = Cree<CCadreVM>(&host::machine());
    int changes = 0;
    CVeilleValeur<ICadreVM> watch{[this](ICadreVM&) { ++changes; }};
};

TEST_F(Frame, AnswersWhatItsPartsHaveInCommon) {
    frame->vpiGetTrait(ECoteCadre::Bas)->vSetCouleur(0, 40);
    frame->vSetCouleur(0xFF);
    frame->vSetEpaisseur(0.5);
    frame->vSetStyle(3);
    frame->vSetLargeurCoins(2);
    frame->vSetHauteurCoins(4);
    frame->vSetStyle(3);
    EXPECT_EQ(changes, 6);
    EXPECT_EQ(frame->vGetValeurs(), (STValeursCadre{0xFF, 0.5, 3, 15, 2, 4}));
    EXPECT_EQ(frame->vpiGetTrait(ECoteCadre::Bas)->vpiGetCouleur()->vnGetOpacite(), 40);

    frame->vpiGetTrait(ECoteCadre::Haut)->vpiGetCouleur()->vSetCouleur(1, 255);
    frame->vpiGetTrait(ECoteCadre::Droite)->vSetEpaisseur(1);
    frame->vpiGetTrait(ECoteCadre::Gauche)->vSetStyle(0);
    frame->vpiGetCoin(3)->vSetHauteur(0);
    EXPECT_EQ(changes, 10);
    EXPECT_EQ(frame->vGetValeurs(), (STValeursCadre{0xFBADC0DE, -1, 0xFFFFFFFF, 15, 2, -1}));
}

TEST_F(Frame, CopiesTheLanguagesFramePartByPartAsOneChange) {
    const auto variable = host::machine().pclCreeObjetEtranger(kDescripteurCadre, nullptr);
    const auto source = piModeleDe<ICadreVM>(variable.get());
    source->vpiGetTrait(ECoteCadre::Gauche)->vSetEpaisseur(2);
    source->vpiGetCoin(1)->vSetLargeur(3);
    source->vSetMasque(5);

    EXPECT_TRUE(frame->bCopie(*variable, call.frame()));
    EXPECT_TRUE(frame->bCopie(*variable, call.frame()));
    source->vSetEpaisseur(9);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(frame->vpiGetTrait(ECoteCadre::Gauche)->vdGetEpaisseur(), 2);
    EXPECT_EQ(frame->vpiGetTrait(ECoteCadre::Haut)->vdGetEpaisseur(), 0);
    EXPECT_EQ(frame->vpiGetCoin(1)->vdGetLargeur(), 3);
    EXPECT_EQ(frame->vGetValeurs().masque, 5u) << "the frame carries the mask that no part holds";
    EXPECT_FALSE(frame->bCopie(*source->vpiGetCoin(0)->vpiElement(), call.frame()));
}

TEST_F(Frame, ALineThatLosesItsColourInACopyIsToldOnceAndKeepsNoColour) {
    const auto variable = host::machine().pclCreeObjetEtranger(kDescripteurCadre, nullptr);
    const auto source = piModeleDe<ICadreVM>(variable.get());
    source->vpiGetTrait(ECoteCadre::Haut)->vEffaceCouleur();
    source->vSetEpaisseur(2);
    ITraitVM& top = *frame->vpiGetTrait(ECoteCadre::Haut);
    int lineChanges = 0;
    CVeilleValeur<ITraitVM> lineWatch{[&](ITraitVM&) { ++lineChanges; }};
    lineWatch.Ecoute(top);

    EXPECT_TRUE(frame->bCopie(*variable, call.frame()));
    EXPECT_EQ(lineChanges, 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(top.vpiGetCouleur(), nullptr);
    EXPECT_EQ(top.vdGetEpaisseur(), 2);
    EXPECT_NE(frame->vpiGetTrait(ECoteCadre::Bas)->vpiGetCouleur(), nullptr);
    EXPECT_EQ(frame->vGetValeurs(), source->vGetValeurs());
}

TEST_F(Frame, StoresItsValuesWhenTheHostHasNoLines) {
    auto line = host::machine().types.withdraw(kDescripteurTrait);
    const auto source = Cree<CCadreVM>(&host::machine());
    host::machine().types.define(kDescripteurTrait, std::move(line));
    EXPECT_EQ(source->vpiGetTrait(ECoteCadre::Haut), nullptr);
    source->vSetCouleur(7);
    source->vSetEpaisseur(1.5);
    source->vSetMasque(5);
    source->vSetLargeurCoins(2);

    const auto copy = Cree<CCadreVM>(nullptr);
    EXPECT_TRUE(copy->bCopie(*source, call.frame()));
    EXPECT_EQ(copy->vGetValeurs(), (STValeursCadre{7, 1.5, 0xFFFFFFFF, 5, 2, 0}));
}

TEST_F(Frame, MayDieBeforeALineThatTheLanguageKept) {
    const Ref line(frame->vpiGetTrait(ECoteCadre::Haut));
    frame = nullptr;
    line->vSetStyle(1);
    EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace zo
