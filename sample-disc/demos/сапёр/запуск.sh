#!/bin/sh
exec xdg-open "data/docs/правила сапёра.txt"
