#include "GameMain.h"

#include "app/EntryPoint.h"

int main(int argc, char** argv)
{
    return RunEntryPoint(argc, argv, GameMain);
}
