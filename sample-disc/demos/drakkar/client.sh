#!/bin/sh
exec xdg-open "data/docs/demo.txt"
