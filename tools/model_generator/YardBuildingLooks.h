// The looks of the yard's building kinds, each centred on its footprint of 40-unit cells.
#pragma once

#include "YardPlan.h"

sPlan Headquarters();
sPlan Hotel();
sPlan BeachHotel();
sPlan GardenVilla();
sPlan GrandHotel();
sPlan FlowerGarden();
sPlan PalmWalk();
sPlan MusicStage();
sPlan SouvenirShop();
sPlan SeasideCafe();
sPlan Kiosk();
sPlan FirstAid();
sPlan Lifeguard();
sPlan Plot();
sPlan Cart();
sPlan InfoBooth();
